#include "report/reportpluginloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStringList>

namespace {

const QString kPluginName = QStringLiteral("cyclework_classreport");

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

const ClassReportPlugin* ReportPluginLoader::plugin(QString* why) {
    QStringList errors;
    for (const QString& folder : candidates()) {
        // The instance stays loaded for the life of the program: Qt keeps
        // a plugin's root object until it ends.
        QPluginLoader loader(QDir(folder).filePath(kPluginName));
        if (auto* found = qobject_cast<ClassReportPlugin*>(loader.instance())) return found;
        errors << loader.errorString();
    }
    if (why) *why = errors.join(QLatin1Char('\n'));
    return nullptr;
}
