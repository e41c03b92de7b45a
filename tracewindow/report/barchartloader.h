#pragma once

#include <classchart/barchartfactory.h>

#include <QString>

class QWidget;

// The bar chart plugin, loaded the first time a chart is wanted: a start of
// the window never loads Qt Charts.
class BarChartLoader final {
public:
    // The chart's view, or none when the plugin cannot be loaded; `why` then
    // says what was tried.
    static QWidget* make(const QString& title, const QList<ChartBar>& bars, int maximum,
                         QWidget* parent, QString* why = nullptr);
};
