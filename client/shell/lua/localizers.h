// Components that show the scripts' text or sprite for an id, and follow the language.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace tf {
class Text;
class TextMesh;
}  // namespace tf

class LocalizeTextUpdate final : public tf::Component {
public:
    // Assigning it refreshes nothing; updateLocalization does.
    std::string LocalizeID;
    // What stands for {0}, {1} and so on.
    std::optional<std::vector<std::string>> fillList;
    tf::Handle<tf::Text> textComponent;
    tf::Handle<tf::TextMesh> textMeshComponent;  // used when there is no UI text

    void updateLocalization(std::string id);
    void setFillList(std::optional<std::vector<std::string>> args);
    void languageSwitch() { updateLocalization(LocalizeID); }

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
};

class LocalizeImageUpdate final : public tf::Component {
public:
    std::string LocalizeID;

    // Sets the sprite of the node's sprite renderer.
    void updateLocalization(std::string id);
    void languageSwitch() { updateLocalization(LocalizeID); }

    void Fields(tf::FieldList& fields) override;

private:
    void OnStart() override;
};

// The scripts' text for an id, or the id itself while they offer none.
std::string Localize(const std::string& id);
