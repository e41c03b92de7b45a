#include "fontstandins.h"

#include <qpa/qplatformfontdatabase.h>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

struct StandIns {
    const char* family;
    // Metric-compatible or similar Debian faces, best first.
    std::array<const char*, 3> faces;
};

constexpr StandIns kStandIns[] = {
    {"MS Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    {"@Arial Unicode MS", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    {"Papyrus", {"Z003", "URW Chancery L", "DejaVu Serif"}},
};

// The installed families by name alone: the database lists a family that
// several foundries make as "Family [foundry]".
QStringList installedFamilies() {
    QStringList names = QFontDatabase::families();
    for (QString& name : names) {
        const qsizetype bracket = name.indexOf(QLatin1String(" ["));
        if (bracket > 0) name.truncate(bracket);
    }
    return names;
}

void registerStandIns() {
    const QStringList installed = installedFamilies();
    const auto has = [&installed](const char* family) {
        return installed.contains(QLatin1String(family), Qt::CaseInsensitive);
    };
    for (const StandIns& entry : kStandIns) {
        if (has(entry.family)) continue;
        const auto* face = std::find_if(entry.faces.begin(), entry.faces.end(), has);
        if (face != entry.faces.end()) {
            QPlatformFontDatabase::registerAliasToFontFamily(QLatin1String(*face),
                                                             QLatin1String(entry.family));
            continue;
        }
        // None installed: leave the choice to Qt's own search, stand-ins first.
        QStringList faces;
        for (const char* name : entry.faces) faces.append(QLatin1String(name));
        QFont::insertSubstitutions(QLatin1String(entry.family), faces);
    }
}

}  // namespace

void useFontStandIns() {
    registerStandIns();
    // Adding or removing an application font rebuilds the database, which
    // forgets the registered names.
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, &registerStandIns);
}
