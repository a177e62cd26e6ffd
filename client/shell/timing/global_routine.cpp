#include "client/shell/timing/global_routine.h"

namespace {

tf::Handle<GlobalRoutine> current;

}  // namespace

GlobalRoutine& GlobalRoutine::Current() {
    return *current;
}

void GlobalRoutine::OnCreate() {
    current = this;
}
