#pragma once

#include <QList>
#include <QString>
#include <QtPlugin>

class QWidget;

// One bar of a chart: its label under it, what hovering it says, its height.
struct ChartBar {
    QString label;
    QString toolTip;
    int value = 0;
};

// Makes the view of a bar chart. The class report's chart comes this way
// from a plugin, so that only a report that is opened loads Qt Charts.
class BarChartFactory {
public:
    virtual ~BarChartFactory() = default;

    // A view of `bars`, the first at the left, on a scale from 0 to
    // `maximum`, in the colours of `parent`'s palette.
    virtual QWidget* makeBarChart(const QString& title, const QList<ChartBar>& bars, int maximum,
                                  QWidget* parent) const = 0;
};

#define CYCLEWORK_BAR_CHART_FACTORY_IID "io.github.cyclework.BarChartFactory/1"
Q_DECLARE_INTERFACE(BarChartFactory, CYCLEWORK_BAR_CHART_FACTORY_IID)
