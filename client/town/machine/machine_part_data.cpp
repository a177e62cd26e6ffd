/*
 * Lists the stored fields of a machine's parts and finds a part by its own name or its mesh's. The
 * parts are held by shared pointers, so a codec says how such a pointer is read and copied.
 */
#include "client/town/machine/machine_part_data.h"

using Part = MachinePartData::Part;

template <>
struct tf::FieldCodec<std::shared_ptr<Part>> {
    static void Read(const Json& json, std::shared_ptr<Part>& part, Node& owner) {
        part = std::make_shared<Part>();
        FieldCodec<Part>::Read(json, *part, owner);
    }
    // Makes a new part, so a change to the copy does not reach the source. A null source gives a
    // part with default values.
    static void Copy(const std::shared_ptr<Part>& from, std::shared_ptr<Part>& to, const Copies& copies) {
        to = std::make_shared<Part>();
        if (from) CopyField(*from, *to, copies);
    }
};

void Part::Fields(tf::FieldList& fields) {
    fields("name", name)("mesh", mesh)("closeupNode", closeupNode)("iconNode", iconNode);
    fields("lockColor", lockColor)("willFadeOther", willFadeOther);
}

void MachinePartData::Fields(tf::FieldList& fields) {
    fields("parts", parts);
}

std::shared_ptr<Part> MachinePartData::GetPartByName(const std::string& name) const {
    for (const auto& part : parts) {
        if (part && part->name == name) return part;
    }
    return nullptr;
}

std::shared_ptr<Part> MachinePartData::GetPartByMeshName(const std::string& meshname) const {
    for (const auto& part : parts) {
        // A part without a mesh is passed over.
        if (part && part->mesh && part->mesh->name == meshname) return part;
    }
    return nullptr;
}
