#include "client/ui/animation/delay.h"

#include "platform/motion/tween/tween.h"
#include "platform/scene/fields.h"
#include "platform/scene/node.h"

void Delay::Fields(tf::FieldList& fields) {
    fields("delayTime", delayTime);
}

void Delay::OnStart() {
    node().SetActive(false);
    // It never starts again, so the call must outlast a return to the pool.
    tf::Tweens(tf::Handle<const tf::Object>::Lasting(this)).After(delayTime, [this] { DelayFunc(); });
}

void Delay::DelayFunc() {
    isPlayed = true;
    node().SetActive(true);
}
