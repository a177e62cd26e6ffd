// A diagnostic that exercises the key-value store and logs what it sees. It writes into the real store and closes it
// when it goes, so it belongs in no shipped scene.
#pragma once

#include "platform/scene/component.h"

class MMKVTest final : public tf::Component {
private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
