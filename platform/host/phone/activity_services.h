// Stand-ins for the store, the ad network, deep links, analytics and the share sheet of the Android side. By default
// they claim nothing; docs/settings.md lists the settings that choose other outcomes.
#pragma once

namespace tf {

class JavaObject;

// The node to which the store and the ad network answer.
inline constexpr const char* kReceiverNode = "PhoneReceivers";

void DefineActivityServices(JavaObject& activity);
void DefineAdMediation(JavaObject& mediation);

}  // namespace tf
