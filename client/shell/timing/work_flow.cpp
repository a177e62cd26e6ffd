#include "client/shell/timing/work_flow.h"

#include "platform/scene/node.h"

WorkFlow& WorkFlow::GetInstance() {
    return tf::Handle(tf::Node::FindInWorld("/GameApp"))->GetOrAdd<WorkFlow>();
}

std::shared_ptr<Task> WorkFlow::AddTask(std::shared_ptr<Task> task) {
    const std::scoped_lock lock(lock_);
    if (task) tasks_.push_back(task);
    return task;
}

std::shared_ptr<Task> WorkFlow::NextTask() {
    const std::scoped_lock lock(lock_);
    if (tasks_.empty()) return nullptr;
    std::shared_ptr<Task> task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
}

void WorkFlow::StartFlow() {
    StartRoutine(Flow());
}

tf::Routine WorkFlow::Flow() {
    for (;;) {
        co_await tf::NextFrame();
        const std::shared_ptr<Task> task = NextTask();
        if (!task) co_return;
        // As a routine of its own, so that a task that fails does not end the flow.
        const tf::Handle<tf::RunningRoutine> running = StartRoutine(task->Execute());
        if (running) co_await tf::Finished(running);
        task->OnTaskFinish();
    }
}
