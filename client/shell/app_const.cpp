/*
 * Checks at compile time that two names match the platform's, and reads the password from the
 * settings on request.
 */
#include "client/shell/app_const.h"

#include "platform/assets/bundle.h"
#include "platform/assets/manifest.h"
#include "platform/host/settings.h"

static_assert(AppConst::AssetBundleExtName == tf::kBundleExtension);
static_assert(AppConst::ResBundlesDirName == tf::kManifestBundleName);

std::string AppConst::AES() {
    return tf::Settings::Text("resourcePassword");
}
