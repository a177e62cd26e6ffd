/*
 * Finds the Android activity and Java classes for the services; a missing one is an exception from
 * the Require functions and a null pointer from ActivityOrComplain.
 */
#include "client/services/bridge.h"

#include <stdexcept>

#include "platform/base/log.h"

const tf::JavaObject& RequireActivity() {
    if (!tf::JavaBridge::Activity()) throw std::runtime_error("there is no Android activity");
    return *tf::JavaBridge::Activity();
}

const tf::JavaObject& RequireJavaClass(const std::string& name) {
    if (!tf::JavaBridge::FindClass(name)) throw std::runtime_error("there is no Java class " + name);
    return *tf::JavaBridge::FindClass(name);
}

const tf::JavaObject* ActivityOrComplain() {
    if (!tf::JavaBridge::Activity()) tf::LogError("获得不到JAVA对象");
    // The caller must test the result for null.
    return tf::JavaBridge::Activity();
}
