// The authored fields of a component: one list serves reading them from JSON and copying them on instantiation.
//
//     void Fields(tf::FieldList& fields) override { fields("speed", speed)("target", target)("icon", icon); }
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/base/json.h"
#include "platform/scene/node.h"

namespace tf {

// The copy of each node and component of a tree that is being instantiated.
using Copies = std::unordered_map<const Object*, Object*>;

// How a field of type T is read and copied. `owner` is the node that the field's component is on. Specialise it for
// a type with a notation of its own; Copy may be left out where assignment does.
template <class T>
struct FieldCodec;

template <class T>
void CopyField(const T& from, T& to, const Copies& copies) {
    if constexpr (requires { FieldCodec<T>::Copy(from, to, copies); }) {
        FieldCodec<T>::Copy(from, to, copies);
    } else {
        to = from;
    }
}

class FieldList {
public:
    template <class T>
    FieldList& operator()(std::string_view name, T& value) {
        fields_.push_back({name, &value, &ReadAs<T>, &CopyAs<T>});
        return *this;
    }

    // Reads the members of `json` into the fields of those names; any other member but `except` is an error.
    void Read(const Json& json, Node& owner, std::string_view except = {}) const;
    // `source` lists the same fields of another object.
    void CopyFrom(const FieldList& source, const Copies& copies) const;

private:
    struct Field {
        std::string_view name;
        void* value;
        void (*read)(const Json&, void*, Node&);
        void (*copy)(const void*, void*, const Copies&);
    };

    template <class T>
    static void ReadAs(const Json& json, void* value, Node& owner) {
        FieldCodec<T>::Read(json, *static_cast<T*>(value), owner);
    }

    template <class T>
    static void CopyAs(const void* from, void* to, const Copies& copies) {
        CopyField(*static_cast<const T*>(from), *static_cast<T*>(to), copies);
    }

    std::vector<Field> fields_;
};

template <class T>
FieldList FieldsOf(const T& record) {
    FieldList fields;
    // Listing changes nothing, and a list made from a constant record is only read from.
    const_cast<T&>(record).Fields(fields);
    return fields;
}

void ReadValue(const Json& json, bool& value);
void ReadValue(const Json& json, int& value);
void ReadValue(const Json& json, unsigned& value);
void ReadValue(const Json& json, float& value);
void ReadValue(const Json& json, std::string& value);
void ReadValue(const Json& json, Vec2& value);
void ReadValue(const Json& json, Vec3& value);
void ReadValue(const Json& json, Vec4& value);
void ReadValue(const Json& json, Rect& value);
void ReadValue(const Json& json, Color& value);

// The node that a path names: from `owner` ("icon", "../label", "."), or after a leading "/" from the top of the file.
Node& ReadNodeReference(const Json& json, Node& owner);
// The name in a reference to an asset, "@name".
std::string_view ReadAssetReference(const Json& json);

// The asset that "@name" refers to. Throws when no open bundle has it.
template <class T>
std::shared_ptr<T> ReadAsset(const Json& json) {
    std::shared_ptr<T> asset = FindAsset<T>(ReadAssetReference(json));
    if (!asset) json.Fail("no open bundle has " + json.AsString());
    return asset;
}

template <class T>
concept PlainField = requires(const Json& json, T& value) {
    ReadValue(json, value);
};

template <class T>
concept RecordField = requires(T& record, FieldList& fields) {
    record.Fields(fields);
};

template <PlainField T>
struct FieldCodec<T> {
    static void Read(const Json& json, T& value, Node&) { ReadValue(json, value); }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static void Read(const Json& json, E& value, Node&) { value = json.AsEnum<E>(); }
};

// A struct with a Fields member of its own is a JSON object.
template <RecordField T>
struct FieldCodec<T> {
    static void Read(const Json& json, T& value, Node& owner) { FieldsOf(value).Read(json, owner); }
    static void Copy(const T& from, T& to, const Copies& copies) { FieldsOf(to).CopyFrom(FieldsOf(from), copies); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& json, std::vector<T>& values, Node& owner) {
        values.clear();
        for (const Json& item : json.Items()) FieldCodec<T>::Read(item, values.emplace_back(), owner);
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const Copies& copies) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) CopyField(from[i], to[i], copies);
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const Json& json, std::optional<T>& value, Node& owner) {
        value.reset();
        if (!json.IsNull()) FieldCodec<T>::Read(json, value.emplace(), owner);
    }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const Copies& copies) {
        to.reset();
        if (from) CopyField(*from, to.emplace(), copies);
    }
};

// A node, or a component named by the path of its node.
template <class T>
struct FieldCodec<Handle<T>> {
    static void Read(const Json& json, Handle<T>& value, Node& owner) {
        if (json.IsNull()) return;
        Node& node = ReadNodeReference(json, owner);
        if constexpr (std::same_as<T, Node>) {
            value = node;
        } else {
            value = node.Get<T>();
            if (!value) json.Fail("that node has no such component");
        }
    }
    static void Copy(const Handle<T>& from, Handle<T>& to, const Copies& copies) {
        const auto copy = copies.find(from.Get());
        to = copy != copies.end() ? Handle<T>(static_cast<T*>(copy->second)) : from;
    }
};

template <std::derived_from<Asset> T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(const Json& json, std::shared_ptr<T>& value, Node&) {
        value = json.IsNull() ? nullptr : ReadAsset<std::remove_const_t<T>>(json);
    }
};

}  // namespace tf
