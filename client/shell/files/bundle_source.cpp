/*
 * Keeps the registered bundle source as a bare pointer, which Current follows only while the
 * owner's handle is still alive.
 */
#include "client/shell/files/bundle_source.h"

#include "platform/base/object.h"

namespace {

BundleSource* current = nullptr;
tf::Handle<tf::Object> currentOwner;

}  // namespace

BundleSource& BundleSource::Current() {
    if (!currentOwner) tf::ThrowNullHandle();
    return *current;
}

void BundleSource::SetCurrent(BundleSource& source, tf::Object& owner) {
    current = &source;
    currentOwner = &owner;
}
