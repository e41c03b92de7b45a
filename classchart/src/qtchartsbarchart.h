/*
 * Declares a Qt plugin behind the bar chart interface, so that a program can load it at run time
 * and ask it for a chart widget.
 */
#pragma once

#include <classchart/barchartfactory.h>

#include <QObject>

// Bar charts drawn by Qt Charts.
class QtChartsBarChart final : public QObject, public BarChartFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CYCLEWORK_BAR_CHART_FACTORY_IID)
    Q_INTERFACES(BarChartFactory)

public:
    QWidget* makeBarChart(const QString& title, const QList<ChartBar>& bars, int maximum,
                          QWidget* parent) const override;
};
