/*
 * Turns practice progress into a JSON object and back. Loading parses the bytes, checks the outer
 * shape, then copies each kind and belief into a progress object that is handed over only if the
 * checks passed; one bad value sends the whole file through moveAside() and leaves the caller with
 * empty progress. Saving builds the same keys and hands the text to writeFileAtomically(). The two
 * halves must agree: a key added to one needs its check in the other, and a key that older files
 * lack must be optional there.
 */
#include "work/progressstore.h"

#include "work/atomicwrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// Far more than any student's progress; more is no progress file.
constexpr qint64 kMaxBytes = 1 << 20;

// A whole number from 0 to `most`; checked before any cast, which would
// be undefined for a value out of range.
bool isCount(const QJsonValue& v, double most = 2147483647.0) {
    // The default of -1 makes a missing or non-number value fail the range test. Comparing with
    // the whole part then turns away fractions: 2.5 becomes 2, which is not 2.5, while 3.0 passes.
    const double d = v.toDouble(-1);
    return v.isDouble() && d >= 0 && d <= most && d == double(qint64(d));
}

}  // namespace

QString ProgressStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/progress.json");
}

ProgressStore::Loaded ProgressStore::load(const QString& path) {
    Loaded loaded;
    QFile file(path);
    // No file is the ordinary first start: progress is empty, setAsideAs stays empty and nothing
    // is moved.
    if (!file.exists()) return loaded;
    QJsonParseError error;
    // A file that will not open or is over the limit yields no bytes. Empty input does not parse,
    // so both cases end like damaged text.
    const QByteArray bytes =
        file.open(QIODevice::ReadOnly) && file.size() <= kMaxBytes ? file.readAll() : QByteArray();
    // Closed first because moveAside() works on the same path below, and Windows can refuse to
    // move a file that is open.
    file.close();
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject o = document.object();
    bool sound = error.error == QJsonParseError::NoError && document.isObject() &&
                 o.value(QStringLiteral("version")).toInt() == 1 &&
                 o.value(QStringLiteral("kinds")).isObject() &&
                 o.value(QStringLiteral("beliefs")).isObject();
    teaching::PracticeProgress progress;
    if (sound) {
        const QJsonObject kinds = o.value(QStringLiteral("kinds")).toObject();
        // The test of sound ends the loop after the first bad entry; whatever progress holds by
        // then is dropped below.
        for (auto it = kinds.begin(); it != kinds.end() && sound; ++it) {
            const QJsonObject k = it.value().toObject();
            // "shapes" and "seen" came later: a file without them is sound.
            const auto optionalCount = [&k](const char* key, double most = 2147483647.0) {
                return k.value(key).isUndefined() || isCount(k.value(key), most);
            };
            sound = it.value().isObject() && isCount(k.value("attempts")) &&
                    isCount(k.value("right")) && isCount(k.value("streak")) &&
                    k.value("mastered").isBool() && optionalCount("shapes", 4294967295.0) &&
                    optionalCount("seen");
            teaching::PracticeProgress::KindRecord record;
            record.attempts = k.value("attempts").toInt();
            record.right = k.value("right").toInt();
            record.streak = k.value("streak").toInt();
            record.mastered = k.value("mastered").toBool();
            record.streakShapes = std::uint32_t(k.value("shapes").toDouble());
            record.seen = k.value("seen").toInt();
            progress.setKind(it.key().toStdString(), record);
        }
        const QJsonObject beliefs = o.value(QStringLiteral("beliefs")).toObject();
        for (auto it = beliefs.begin(); it != beliefs.end() && sound; ++it) {
            const QJsonObject b = it.value().toObject();
            // The top for "last" is 2 to the power 53, up to which a double holds each whole
            // number exactly; save() writes it as a double.
            sound = it.value().isObject() && isCount(b.value("diagnosed")) &&
                    isCount(b.value("last"), 9007199254740992.0);
            progress.setBelief(it.key().toStdString(),
                               {b.value("diagnosed").toInt(), qint64(b.value("last").toDouble())});
        }
        const QJsonValue again = o.value(QStringLiteral("again"));
        // Null is what save() writes when there is nothing to meet again, and a missing key means
        // the same; a number or an object here makes the file unsound.
        sound = sound && (again.isNull() || again.isUndefined() || again.isString());
        if (again.isString()) progress.setToMeetAgain(again.toString().toStdString());
    }
    if (!sound) {
        loaded.setAsideAs = moveAside(path);
        return loaded;
    }
    loaded.progress = std::move(progress);
    return loaded;
}

QString ProgressStore::save(const teaching::PracticeProgress& progress, const QString& path) {
    QJsonObject kinds;
    for (const auto& [name, k] : progress.kinds()) {
        // "shapes" can pass the largest int, so it goes out as a double, which holds 4294967295
        // exactly, the same top load() allows.
        kinds.insert(QString::fromStdString(name), QJsonObject{{"attempts", k.attempts},
                                                               {"right", k.right},
                                                               {"streak", k.streak},
                                                               {"mastered", k.mastered},
                                                               {"shapes", double(k.streakShapes)},
                                                               {"seen", k.seen}});
    }
    QJsonObject beliefs;
    for (const auto& [id, b] : progress.beliefs()) {
        beliefs.insert(QString::fromStdString(id),
                       QJsonObject{{"diagnosed", b.diagnosed}, {"last", double(b.last)}});
    }
    const QJsonObject o{{"version", 1},
                        {"kinds", kinds},
                        {"beliefs", beliefs},
                        {"again", progress.toMeetAgain()
                                      ? QJsonValue(QString::fromStdString(*progress.toMeetAgain()))
                                      : QJsonValue()}};
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, QJsonDocument(o).toJson());
}
