#pragma once

#include <classreport/gathered.h>

#include <QList>
#include <QString>
#include <QtPlugin>

#include <string>
#include <vector>

class QWidget;

// One bar of a chart: its label under it, what hovering it says, its height.
struct ChartBar {
    QString label;
    QString toolTip;
    int value = 0;
};

// What only an opened class report needs, in a plugin the tracing window
// loads at that moment: reading the files handed in (ZIPs among them, with
// libzip and the crypto library under it) and drawing the chart (Qt Charts
// and Qt's OpenGL libraries). No start of the window pays for either.
class ClassReportPlugin {
public:
    virtual ~ClassReportPlugin() = default;

    // The records in these files, folders and ZIPs (classreport/sources.h).
    virtual classreport::Gathered gather(const std::vector<std::string>& paths,
                                         const classreport::GatherOptions& options) const = 0;

    // A view of `bars`, the first at the left, on a scale from 0 to
    // `maximum`, in the colours of `parent`'s palette.
    virtual QWidget* makeBarChart(const QString& title, const QList<ChartBar>& bars, int maximum,
                                  QWidget* parent) const = 0;
};

#define CYCLEWORK_CLASS_REPORT_PLUGIN_IID "io.github.cyclework.ClassReportPlugin/1"
Q_DECLARE_INTERFACE(ClassReportPlugin, CYCLEWORK_CLASS_REPORT_PLUGIN_IID)
