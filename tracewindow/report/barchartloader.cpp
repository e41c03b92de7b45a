#include "report/barchartloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStringList>

namespace {

const QString kPluginName = QStringLiteral("cyclework_classchart");

// Where the plugin may be: a folder named in the environment (the tests'),
// where it is installed, and beside the binary (the build tree).
QStringList candidates() {
    QStringList folders;
    const QString named = qEnvironmentVariable("CYCLEWORK_PLUGIN_DIR");
    if (!named.isEmpty()) folders << named;
    const QString here = QCoreApplication::applicationDirPath();
    folders << QDir(here).filePath(QStringLiteral(CYCLEWORK_PLUGIN_DIR)) << here;
    return folders;
}

}  // namespace

QWidget* BarChartLoader::make(const QString& title, const QList<ChartBar>& bars, int maximum,
                              QWidget* parent, QString* why) {
    QStringList errors;
    for (const QString& folder : candidates()) {
        // The loader keeps the plugin loaded for the life of the program.
        QPluginLoader loader(QDir(folder).filePath(kPluginName));
        auto* factory = qobject_cast<BarChartFactory*>(loader.instance());
        if (factory) return factory->makeBarChart(title, bars, maximum, parent);
        errors << loader.errorString();
    }
    if (why) *why = errors.join(QLatin1Char('\n'));
    return nullptr;
}
