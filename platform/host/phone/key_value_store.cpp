/*
 * Gives each store id an object whose methods work on the shared preferences under the prefix
 * "android/", the id and "/". The prefix alone keeps the stores apart, so clearing, counting and
 * measuring go by the keys that start with it. Methods that change a value save the preferences
 * before they return.
 */
#include "platform/host/phone/key_value_store.h"

#include <memory>

#include "platform/host/phone/java_bridge.h"
#include "platform/storage/preferences.h"

namespace tf {
namespace {

// A variant holds one type at a time, so at most one of these lines writes. A bool is kept as 1 or
// 0, which decodeBool turns back by comparing with 0.
bool Encode(const std::string& key, const JavaValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) Prefs().SetInt(key, *flag ? 1 : 0);
    if (const auto* integer = std::get_if<int32_t>(&value)) Prefs().SetInt(key, *integer);
    if (const auto* number = std::get_if<double>(&value)) Prefs().SetDouble(key, *number);
    if (const auto* text = std::get_if<std::string>(&value)) Prefs().SetString(key, *text);
    return Prefs().Save();
}

// Saves once after the whole list, so clearing a large store does not save for each key.
JavaValue Delete(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) Prefs().DeleteKey(key);
    Prefs().Save();
    return {};
}

// Bytes, counting eight for a number.
int32_t TotalSize(const std::string& prefix) {
    size_t size = 0;
    for (const std::string& key : Prefs().KeysStartingWith(prefix)) {
        // The prefix is not counted, and a key that holds no text falls back to eight blanks. In
        // any store, "gold" with a number counts 4 + 8 = 12, and "name" with "Bob" counts 4 + 3 =
        // 7.
        size += key.size() - prefix.size() + Prefs().GetString(key, std::string(sizeof(double), ' ')).size();
    }
    return static_cast<int32_t>(size);
}

void DefineStore(JavaObject& store, const std::string& prefix) {
    // Holds its own copy of the prefix and is itself copied into the methods, as they outlive this
    // call.
    const auto key = [prefix](const JavaArguments& arguments) {
        return prefix + std::get<std::string>(arguments.at(0));
    };
    store.Define("decodeBool", [key](auto& arguments) { return Prefs().GetInt(key(arguments)) != 0; });
    store.Define("decodeInt", [key](auto& arguments) { return Prefs().GetInt(key(arguments)); });
    for (const char* method : {"decodeFloat", "decodeDouble"}) {
        store.Define(method, [key](auto& arguments) { return Prefs().GetDouble(key(arguments)); });
    }
    // An absent key answers the empty value, so a caller can tell it from a stored empty text.
    // Asking Call for a std::string would throw on it.
    store.Define("decodeString", [key](auto& arguments) {
        return Prefs().HasKey(key(arguments)) ? JavaValue(Prefs().GetString(key(arguments))) : JavaValue();
    });
    store.Define("encode", [key](auto& arguments) { return Encode(key(arguments), arguments.at(1)); });
    store.Define("containsKey", [key](auto& arguments) { return Prefs().HasKey(key(arguments)); });
    store.Define("removeValueForKey", [key](auto& arguments) { return Delete({key(arguments)}); });
    store.Define("clearAll", [prefix](auto&) { return Delete(Prefs().KeysStartingWith(prefix)); });
    for (const char* method : {"sync", "close"}) store.Define(method, [](auto&) { return Prefs().Save(); });
    store.Define("count", [prefix](auto&) { return static_cast<int32_t>(Prefs().KeysStartingWith(prefix).size()); });
    store.Define("totalSize", [prefix](auto&) { return TotalSize(prefix); });
}

}  // namespace

void DefineKeyValueStores(JavaObject& javaClass) {
    // The method's closure owns the stores, so they live as long as the method does. std::function
    // may copy its closure, and the shared pointer makes the copies use one map. Its elements do
    // not move, so a returned store keeps its address when others are added.
    const auto stores = std::make_shared<std::map<std::string, JavaObject>>();
    javaClass.Define("mmkvWithID", [stores](const JavaArguments& arguments) -> JavaValue {
        const auto [store, isNew] = stores->try_emplace(std::get<std::string>(arguments.at(0)));
        if (isNew) DefineStore(store->second, "android/" + store->first + "/");
        return &store->second;
    });
}

}  // namespace tf
