#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

// The student's work: a program and a prediction for each of the chooser's
// entries (the nine listings, as changed, and "My program"), which entry is
// chosen, the file "My program" was opened from or saved to, and whether
// there are changes not saved. Also the form of it all that the autosave
// keeps, and its restore.
class Workspace final : public QObject {
    Q_OBJECT

public:
    static constexpr int kListings = 9;
    static constexpr int kMyProgram = 9;
    static constexpr int kPractice = 10;
    static constexpr int kEntries = 11;

    explicit Workspace(QObject* parent = nullptr);

    // "Algorithm 1" ... "Algorithm 9", "My program", "Practice".
    static QString entryName(int entry);
    // The listing as it was written, for entries 0..8.
    static QString originalListing(int entry);
    // What is shown beside a listing: its note (Algorithm 9's on div) and
    // the window's own remark on it; empty for none.
    static QString entryNote(int entry);
    static QString entryRemark(int entry);

    int entry() const { return entry_; }
    bool isListing() const { return entry_ < kListings; }
    // Makes `entry` the current one; out of range is ignored.
    void choose(int entry);
    QString program() const { return programs_[std::size_t(entry_)]; }
    QString prediction() const { return predictions_[std::size_t(entry_)]; }

    // The student's edits of the current entry; a change of the program is
    // a change not saved.
    void editProgram(const QString& text);
    void editPrediction(const QString& text);

    QString filePath() const { return filePath_; }
    // What the work is called: the file's name, or the entry's.
    QString displayName() const;
    // Whether the current entry's program differs from what it was last
    // opened, saved or given as: the mark in the title.
    bool isModified() const { return entryModified(entry_); }
    // Whether any entry's program does: work that closing would lose.
    bool hasUnsavedChanges() const;

    // "My program" afresh, with no file: empty, or `program` as a change
    // not yet saved.
    void startNew(const QString& program = {});
    // "Practice" with a fresh exercise, nothing predicted yet.
    void startExercise(const QString& program);
    // "My program" as read from `path`.
    void openFile(const QString& path, const QString& text);
    // The program is now in `path`, as it is.
    void savedTo(const QString& path);
    // A digest of what the file held when it was last opened or saved, to
    // tell a change made to it by another program; empty when unknown.
    void setFileDigest(const QByteArray& digest) { fileDigest_ = digest; }
    const QByteArray& fileDigest() const { return fileDigest_; }

    // What the autosave keeps: every entry the student changed, with its
    // prediction. Restored work has changes not saved.
    QJsonObject autosaved() const;
    // Whether `work` is what autosaved() writes (or the single entry an
    // earlier version wrote); restore() takes only that.
    static bool canRestore(const QJsonObject& work);
    void restore(const QJsonObject& work);

    // The most a program (and a prediction) may be, in UTF-8: what is over
    // it could not be opened again.
    static bool fitsTheLimit(const QString& text);

signals:
    // Another entry was chosen, or the current one's texts were replaced
    // (opened, restored, started afresh).
    void entryChanged(int entry);
    // The title changes: the name, the file or the modified mark.
    void titleChanged();
    // Something the autosave keeps changed.
    void workChanged();

private:
    bool entryModified(int entry) const;
    void reload(int entry);

    std::array<QString, kEntries> programs_;
    std::array<QString, kEntries> predictions_;
    int entry_ = 0;
    QString filePath_;
    QByteArray fileDigest_;
    // What each program is measured against; none for restored work, which
    // is unsaved until it is saved.
    std::array<std::optional<QString>, kEntries> baselines_;
    bool titleModified_ = false;
};
