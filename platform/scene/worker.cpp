/*
 * Two queues under one mutex carry work between threads: background actions go to a thread that
 * the first of them starts, and actions for the main thread wait until the Input phase takes them.
 * Both kinds run with the mutex released, so an action may queue more.
 */
#include "platform/scene/worker.h"

#include "platform/base/log.h"

namespace tf {
namespace {

thread_local std::stop_token ending;

}  // namespace

std::stop_token Worker::Ending() {
    return ending;
}

void Worker::RunInBackground(Action action) {
    const std::lock_guard lock(mutex_);
    background_.push_back(std::move(action));
    if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { Work(stop); });
    wake_.notify_one();
}

void Worker::RunOnMainThread(Action action) {
    const std::lock_guard lock(mutex_);
    mainThread_.push_back(std::move(action));
}

void Worker::Run(Phase phase) {
    if (phase != Phase::Input) return;
    std::unique_lock lock(mutex_);
    if (mainThread_.empty()) return;
    const std::deque<Action> actions = std::exchange(mainThread_, {});
    lock.unlock();
    for (const Action& action : actions) Guarded("an action for the main thread", action);
}

void Worker::Work(const std::stop_token& stop) {
    ending = stop;
    std::unique_lock lock(mutex_);
    // On a stop the wait still answers true if actions are queued; the second test is what drops
    // them.
    while (wake_.wait(lock, stop, [this] { return !background_.empty(); }) && !stop.stop_requested()) {
        const Action action = std::move(background_.front());
        background_.pop_front();
        lock.unlock();
        Guarded("the worker thread", action);
        lock.lock();
    }
}

}  // namespace tf
