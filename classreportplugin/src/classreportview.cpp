#include "classreportview.h"

#include <classreport/sources.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPalette>
#include <QValueAxis>

#include <algorithm>
#include <memory>

namespace {

// The chart's colours from the palette, so that a dark desktop gets a dark
// chart whose bars keep their contrast.
void paint(QChart* chart, QBarSet* set, const QPalette& palette) {
    chart->setBackgroundBrush(palette.brush(QPalette::Base));
    chart->setBackgroundPen(QPen(palette.color(QPalette::Mid)));
    chart->setTitleBrush(palette.brush(QPalette::Text));
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(palette.brush(QPalette::Text));
        axis->setLinePenColor(palette.color(QPalette::Mid));
        axis->setGridLineColor(palette.color(QPalette::Midlight));
    }
    set->setColor(palette.color(QPalette::Highlight));
    set->setBorderColor(palette.color(QPalette::Highlight));
}

}  // namespace

classreport::Gathered ClassReportView::gather(const std::vector<std::string>& paths,
                                              const classreport::GatherOptions& options) const {
    return classreport::gatherRecords(paths, options);
}

QWidget* ClassReportView::makeBarChart(const QString& title, const QList<ChartBar>& bars,
                                       int maximum, QWidget* parent) const {
    auto* set = new QBarSet(title);
    QStringList labels;
    for (const ChartBar& bar : bars) {
        *set << bar.value;
        // An axis draws its labels as markup; a label is plain text.
        labels << bar.label.toHtmlEscaped();
    }
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(title.toHtmlEscaped());
    chart->legend()->hide();
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* counts = new QValueAxis;
    counts->setRange(0, std::max(1, maximum));
    counts->setLabelFormat(QStringLiteral("%d"));
    counts->setTickCount(std::clamp(maximum, 1, 10) + 1);
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);

    auto* view = new QChartView(parent);
    // The view lets go of the chart it made for itself, without deleting it.
    const std::unique_ptr<QChart> blank(view->chart());
    view->setChart(chart);
    view->setRenderHint(QPainter::Antialiasing);
    paint(chart, set, parent ? parent->palette() : view->palette());
    // What a bar stands for, on hovering it.
    QObject::connect(set, &QBarSet::hovered, view, [view, bars](bool over, int index) {
        view->setToolTip(over && index >= 0 && index < bars.size()
                             ? QStringLiteral("<qt>") + bars[index].toolTip.toHtmlEscaped() +
                                   QStringLiteral("</qt>")
                             : QString());
    });
    return view;
}
