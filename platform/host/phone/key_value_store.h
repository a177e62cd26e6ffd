// Stands in for the key-value stores of an Android build. Their values are kept in the preferences.
#pragma once

namespace tf {

class JavaObject;

// Gives the class its static method "mmkvWithID", which answers the store of an id.
void DefineKeyValueStores(JavaObject& javaClass);

}  // namespace tf
