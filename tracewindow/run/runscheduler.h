#pragma once

#include <QFutureWatcher>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;
struct ProgramRun;

// Runs the newest version of the program off the GUI thread: a run waits for
// a pause in editing, a version edited while a run is under way is run again
// once that run ends, and only the run of the newest version is handed out.
// Actions that need that run wait for it.
class RunScheduler final : public QObject {
    Q_OBJECT

public:
    // A run that takes longer than `slowAfter` is reported as slow.
    explicit RunScheduler(QObject* parent = nullptr,
                          std::chrono::milliseconds slowAfter = std::chrono::milliseconds(100));
    ~RunScheduler() override;

    // Runs `source` after `delay`; a newer source before then replaces it.
    void schedule(std::string source, std::chrono::milliseconds delay);
    // Calls `action` once the newest source has been run: at once if it has.
    void whenRun(std::function<void()> action);
    // Starts a due run now and waits until the newest source has been run.
    void wait();

    // A run is due or under way.
    bool isBusy() const;
    // The run of the newest source that has finished; null before the first.
    const std::shared_ptr<const ProgramRun>& current() const { return current_; }

signals:
    // current() changed. The waiting actions are called after this.
    void finished();
    // True once a run has taken long enough to be worth showing; false when
    // it is over.
    void slowChanged(bool slow);

private:
    void start();
    void done();

    QTimer* delay_;
    QTimer* slow_;
    QFutureWatcher<std::shared_ptr<const ProgramRun>> watcher_;
    std::string source_;
    bool running_ = false;
    bool rerun_ = false;
    std::shared_ptr<const ProgramRun> current_;
    std::vector<std::function<void()>> waiting_;
};
