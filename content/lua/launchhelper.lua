-- The texts of the launch. This script has a Lua state of its own, which is closed before the main scripts start.

local texts

function loadhelper()
    texts = {
        progress_loading = "Loading",
        progress_updating = "Updating",
        login_resource = "Looking for updates",
        version_current = "Version",
        force_update_title = "New version",
        force_update_tips = "This version of Trefoil is too old to play. Please get the new one from the store.",
        force_update_button = "Update",
        update_error_title = "Update stopped",
        update_download_error = "A file could not be downloaded.",
        update_disk_error = "There is not enough free space for the update.",
        update_internet_error = "The update could not be fetched. Please check your connection.",
        continue_again = "Try again",
    }
end

function GetLocalizeText(id)
    return texts[id] or id
end
