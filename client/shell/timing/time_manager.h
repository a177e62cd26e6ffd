// Callbacks that run after a delay of game time, once or repeatedly.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/shell/singleton/singleton.h"

namespace Framework::Tools {

// Shared, since the pointer is what identifies a callback to RemoveTask.
using TimeTaskDelegate = std::shared_ptr<const std::function<void()>>;

struct TimeTask {
    TimeTask(float delay, bool repeat, TimeTaskDelegate callback)
        : _timeDelay(delay), _timeDelayOnly(delay), _repeat(repeat), _timeTaskCallBack(std::move(callback)) {}
    TimeTask(float delay, TimeTaskDelegate callback) : TimeTask(delay, false, std::move(callback)) {}

    float _timeDelay;      // seconds left
    float _timeDelayOnly;  // the period
    bool _repeat;
    TimeTaskDelegate _timeTaskCallBack;
};

class TimeManager final : public SingletonComponent<TimeManager> {
public:
    void AddTask(float timeDelay, bool repeat, TimeTaskDelegate timeTaskCallback);
    // Ignores null, and a task that is in the list.
    void AddTask(std::shared_ptr<TimeTask> taskToAdd);
    // Removes the first task with this callback.
    bool RemoveTask(const TimeTaskDelegate& taskToRemove);

private:
    void OnUpdate() override;

    std::vector<std::shared_ptr<TimeTask>> taskList_;
};

}  // namespace Framework::Tools
