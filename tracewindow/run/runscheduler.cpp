/*
 * Turns a stream of source texts into one run at a time. A single-shot delay leads to start, which
 * makes the run on a pool thread from its own copy of the text, and the watcher then calls done on
 * the GUI thread. A result that is already out of date leads to another run and is not published.
 */
#include "run/runscheduler.h"

#include "run/programrun.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

RunScheduler::RunScheduler(QObject* parent, std::chrono::milliseconds slowAfter)
    : QObject(parent), delay_(new QTimer(this)), slow_(new QTimer(this)) {
    delay_->setSingleShot(true);
    connect(delay_, &QTimer::timeout, this, &RunScheduler::start);
    slow_->setSingleShot(true);
    slow_->setInterval(slowAfter);
    connect(slow_, &QTimer::timeout, this, [this] { emit slowChanged(true); });
    connect(&watcher_, &QFutureWatcher<std::shared_ptr<const ProgramRun>>::finished, this,
            &RunScheduler::done);
}

RunScheduler::~RunScheduler() { watcher_.waitForFinished(); }

void RunScheduler::schedule(std::string source, std::chrono::milliseconds delay) {
    source_ = std::move(source);
    delay_->start(delay);
}

bool RunScheduler::isBusy() const { return running_ || delay_->isActive(); }

void RunScheduler::start() {
    // whenRun and wait call this before the delay is over; left active, the timer would run the
    // same text twice.
    delay_->stop();
    if (running_) {
        rerun_ = true;
        return;
    }
    running_ = true;
    rerun_ = false;
    slow_->start();
    watcher_.setFuture(QtConcurrent::run(
        [text = source_]() mutable { return ProgramRun::make(std::move(text)); }));
}

void RunScheduler::done() {
    running_ = false;
    // Still active means that slowChanged(true) was not sent for this run, so no false is owed.
    if (slow_->isActive()) {
        slow_->stop();
    } else {
        emit slowChanged(false);
    }
    if (rerun_ || delay_->isActive()) {
        // The source changed while it ran; this run is of an older version.
        start();
        return;
    }
    current_ = watcher_.result();
    emit finished();
    // Moved out first, because an action may call whenRun and so add to `waiting_` during the
    // loop.
    const auto actions = std::move(waiting_);
    waiting_.clear();
    for (const auto& action : actions) action();
}

void RunScheduler::whenRun(std::function<void()> action) {
    if (!isBusy()) {
        action();
        return;
    }
    waiting_.push_back(std::move(action));
    if (!running_) start();
}

void RunScheduler::wait() {
    if (delay_->isActive()) start();
    while (running_) {
        // This waits for the worker only. The finished signal arrives through the event loop,
        // where done clears `running_` or starts the next run.
        watcher_.waitForFinished();
        QCoreApplication::processEvents();
    }
}
