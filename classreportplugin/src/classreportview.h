/*
 * A Qt plugin class: its metadata carries the interface's IID, and Q_INTERFACES lets qobject_cast
 * turn the loaded QObject into a ClassReportPlugin, through which gather and makeBarChart are
 * called.
 */
#pragma once

#include <classreportplugin/classreportplugin.h>

#include <QObject>

// The class report's reading and chart: classreport_sources and Qt Charts.
class ClassReportView final : public QObject, public ClassReportPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CYCLEWORK_CLASS_REPORT_PLUGIN_IID)
    Q_INTERFACES(ClassReportPlugin)

public:
    classreport::Gathered gather(const std::vector<std::string>& paths,
                                 const classreport::GatherOptions& options) const override;
    QWidget* makeBarChart(const QString& title, const QList<ChartBar>& bars, int maximum,
                          QWidget* parent) const override;
};
