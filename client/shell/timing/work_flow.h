// Runs queued tasks one after the other, with a frame between them.
#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

class Task {
public:
    virtual ~Task() = default;

    virtual tf::Routine Execute() = 0;
    // After the routine has ended.
    virtual void OnTaskFinish() {}
};

class WorkFlow final : public tf::Component {
public:
    // The one on the application's root node, added when there is none. Main thread only.
    static WorkFlow& GetInstance();

    // These two may be called from any thread. Null is not queued, and stands for an empty queue.
    std::shared_ptr<Task> AddTask(std::shared_ptr<Task> task);
    std::shared_ptr<Task> NextTask();

    // Starts in the next frame, and ends when it finds the queue empty.
    void StartFlow();

private:
    tf::Routine Flow();

    std::mutex lock_;
    std::deque<std::shared_ptr<Task>> tasks_;
};
