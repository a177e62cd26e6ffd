// The parts of a machine's model, for the scripts that let the player restore it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/fields.h"

class MachinePartData final : public tf::Component {
public:
    struct Part {
        std::string name;
        tf::Handle<tf::Node> mesh;
        tf::Handle<tf::Node> closeupNode;
        tf::Handle<tf::Node> iconNode;
        tf::Color lockColor{0.16f, 0.16f, 0.16f, 1.0f};
        bool willFadeOther = false;

        void Fields(tf::FieldList& fields);
    };

    // Shared with the scripts, so that what they write to a part stays.
    std::vector<std::shared_ptr<Part>> parts;

    // The first that fits, or null.
    std::shared_ptr<Part> GetPartByName(const std::string& name) const;
    std::shared_ptr<Part> GetPartByMeshName(const std::string& meshname) const;

    void Fields(tf::FieldList& fields) override;
};
