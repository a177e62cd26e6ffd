#include "client/shell/timing/time_manager.h"

#include <algorithm>

#include "platform/base/event.h"
#include "platform/scene/world.h"

namespace Framework::Tools {

void TimeManager::AddTask(float timeDelay, bool repeat, TimeTaskDelegate timeTaskCallback) {
    AddTask(std::make_shared<TimeTask>(timeDelay, repeat, std::move(timeTaskCallback)));
}

void TimeManager::AddTask(std::shared_ptr<TimeTask> taskToAdd) {
    if (taskToAdd && std::ranges::count(taskList_, taskToAdd) == 0) taskList_.push_back(std::move(taskToAdd));
}

bool TimeManager::RemoveTask(const TimeTaskDelegate& taskToRemove) {
    const auto task = std::ranges::find(taskList_, taskToRemove, &TimeTask::_timeTaskCallBack);
    if (!taskToRemove || task == taskList_.end()) return false;
    taskList_.erase(task);
    return true;
}

void TimeManager::OnUpdate() {
    // A callback may add tasks, which run in this pass too, and remove any, its own included.
    for (size_t i = 0; i < taskList_.size();) {
        const std::shared_ptr<TimeTask> task = taskList_[i];
        task->_timeDelay -= tf::Time().delta;
        if (task->_timeDelay <= 0.0f) {
            if (task->_timeTaskCallBack) tf::CallCopy(*task->_timeTaskCallBack);
            task->_timeDelay = task->_timeDelayOnly;
            if (!task->_repeat) std::erase(taskList_, task);
        }
        if (i < taskList_.size() && taskList_[i] == task) ++i;
    }
}

}  // namespace Framework::Tools
