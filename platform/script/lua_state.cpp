#include "platform/script/lua_state.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include <lualib.h>

#include "platform/base/log.h"
#include "platform/script/runtime.h"

namespace tf {
namespace lua {
namespace {

// A step of the collector is as much work as allocating 2 to this power of bytes asks for.
constexpr int kCollectorStepLog2 = 13;

// Takes away every way to load bytecode or native code, or to get behind a bound object.
constexpr std::string_view kRestrictLibraries = R"(
    local findModule, loadAny = ..., load
    load = function(chunk, name, _, ...) return loadAny(chunk, name, "t", ...) end
    dofile, loadfile, package.loadlib, package.searchpath = nil
    package.searchers = {package.searchers[1], findModule}
    debug = {traceback = debug.traceback, getinfo = debug.getinfo}
    package.loaded.debug = debug
)";

// Some 300 times what the sample game holds at its peak (under 1 MB), so that only a script that grows without end
// meets it, long before the system would stop the process.
constexpr size_t kMemoryLimit = size_t{256} << 20;

// What one call into a state may take of processor time before it is stopped. The longest calls that the game
// makes, as it starts and as a battle opens, take 0.17 s in an optimised build, 0.49 s with the sanitisers, 1.9 s
// under memcheck and 3.3 s under callgrind.
constexpr std::chrono::nanoseconds kCallBudget = std::chrono::seconds(10);

// Lua's allocator, with a ceiling. A refusal is Lua's "not enough memory" error, after a full collection.
void* Allocate(void* memory, void* block, size_t oldSize, size_t newSize) {
    Runtime::Memory& heap = *static_cast<Runtime::Memory*>(memory);
    const size_t held = block ? oldSize : 0;  // without a block, oldSize tells the kind of object
    if (newSize == 0) {
        free(block);
        heap.used -= held;
        return nullptr;
    }
    if (newSize > held && (heap.used > heap.limit || newSize - held > heap.limit - heap.used)) return nullptr;
    void* moved = realloc(block, newSize);
    if (moved) heap.used = heap.used - held + newSize;
    return moved;
}

constexpr std::string_view kTracebackHeading = "\nstack traceback:";

// As lauxlib's: an error outside any protected call ends the process, and says why first.
int Panic(lua_State* state) {
    const char* message = lua_tostring(state, -1);
    WriteLog(
        {LogKind::Exception, std::string("script error outside a protected call: ") + (message ? message : "?"), ""});
    return 0;
}

// Lua's own traceback finds the depth of the stack by walking its list of calls some forty times, and walks it again
// for each of the outermost levels it shows; after a recursion without end, a million calls deep, that took one to
// four seconds, more with each time, as the list spread through memory. A stack deeper than this shows only its
// innermost levels, and costs no more than a shallow one.
constexpr int kDeepStack = 100;
constexpr int kInnermostLevels = 10;

void AddInnermostLevels(lua_State* state, luaL_Buffer& text) {
    lua_Debug level;
    for (int depth = 1; depth <= kInnermostLevels && lua_getstack(state, depth, &level); ++depth) {
        lua_getinfo(state, "Sln", &level);
        if (level.currentline > 0) {
            lua_pushfstring(state, "\n\t%s:%d: in ", level.short_src, level.currentline);
        } else {
            lua_pushfstring(state, "\n\t%s: in ", level.short_src);
        }
        luaL_addvalue(&text);
        const std::string_view kind = level.namewhat;
        if (kind == "global") {
            lua_pushfstring(state, "function '%s'", level.name);
        } else if (!kind.empty()) {
            lua_pushfstring(state, "%s '%s'", level.namewhat, level.name);
        } else if (*level.what == 'm') {
            lua_pushliteral(state, "main chunk");
        } else if (*level.what == 'C') {
            lua_pushliteral(state, "?");
        } else {
            lua_pushfstring(state, "function <%s:%d>", level.short_src, level.linedefined);
        }
        luaL_addvalue(&text);
    }
    lua_pushfstring(state, "\n\t...\t(more than %d levels)", kDeepStack);
    luaL_addvalue(&text);
}

// Room that a recursion's last call may have asked for beyond what Lua's stack may hold, in slots.
constexpr int kStackNearItsLimit = 1000;

// Lua's own "stack overflow", raised when a recursion, most often one without end, has filled the stack's million
// slots, a few tenths of a second after it began: not the "C stack overflow" of 200 nested calls through C, which
// comes at once, nor a script's own error that says the same.
bool AtTheStacksLimit(lua_State* state) {
    return lua_type(state, 1) == LUA_TSTRING && std::string_view(lua_tostring(state, 1)).ends_with("stack overflow") &&
           !lua_checkstack(state, kStackNearItsLimit);
}

// The error at index 1 as text. A handler such as this one runs with the stop switched off for the stop's error, so
// that a __tostring would run unstopped: a string is taken as it is, and once the call has been stopped any other
// value by its type alone.
const char* Described(lua_State* state) {
    if (lua_type(state, 1) == LUA_TSTRING) return lua_tostring(state, 1);
    if (!CallStopped()) return luaL_tolstring(state, 1, nullptr);
    return lua_pushfstring(state, "(an error object of type %s)", luaL_typename(state, 1));
}

int AddTraceback(lua_State* state) {
    if (AtTheStacksLimit(state)) Runtime::Of(state).overflowed = true;
    const char* message = Described(state);
    // Level 0 is this function, so level kDeepStack + 1 is the first one past kDeepStack levels.
    lua_Debug outermost;
    if (!lua_getstack(state, kDeepStack + 1, &outermost)) {
        luaL_traceback(state, state, message, 1);
        return 1;
    }
    luaL_Buffer text;
    luaL_buffinit(state, &text);
    luaL_addstring(&text, message);
    luaL_addstring(&text, kTracebackHeading.data());
    AddInnermostLevels(state, text);
    luaL_pushresult(&text);
    return 1;
}

int RunBody(lua_State* state) {
    // A script can get hold of this function through debug.getinfo, but cannot make a light userdata.
    luaL_checktype(state, 1, LUA_TLIGHTUSERDATA);
    const auto& body = *static_cast<const std::function<void(lua_State*)>*>(lua_touserdata(state, 1));
    lua_pop(state, 1);
    return RaisingLuaErrors(state, {}, [&] {
        body(state);
        return 0;
    });
}

void LoadSource(lua_State* state, std::string_view source, std::string_view name) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());
    const std::string chunkName = '@' + std::string(name);
    if (luaL_loadbufferx(state, source.data(), source.size(), chunkName.c_str(), "t") != LUA_OK) lua_error(state);
}

int FindModule(lua_State* state) {
    std::string name = luaL_checkstring(state, 1);
    return RaisingLuaErrors(state, "require", [&] {
        if (Runtime::Of(state).closing) throw ScriptError("the scripts are closing");
        const LuaState::Loader& loader = Runtime::Of(state).loader;
        const std::optional<std::string> source = loader ? loader(name) : std::nullopt;
        if (!source) {
            PushString(state, "no resource '" + name + "'");
            return 1;
        }
        LoadSource(state, *source, name);
        PushString(state, name);
        return 2;
    });
}

// The C library keeps the small blocks that a round of collection frees apart, unmerged, until some request for a
// large block merges them all, by then cold: in a battle, up to a tenth of a millisecond in the first frame after a
// housekeeping tick that asked for one. Asking for one as the round ends merges them while they are warm, in the frame
// that freed them.
void MergeFreedBlocks() {
    void* volatile block = malloc(size_t{4} << 10);  // past the sizes kept in per-thread caches; volatile, so that
    free(block);                                     // the compiler keeps the pair
}

}  // namespace

Runtime::Runtime() : memory{.limit = kMemoryLimit}, callBudget(kCallBudget), state(lua_newstate(&Allocate, &memory)) {
    if (!state) throw std::bad_alloc();
    lua_atpanic(state, &Panic);
    *static_cast<CallsInProgress**>(lua_getextraspace(state)) = this;
    luaL_openlibs(state);
    WatchLibraries(state);
    // Steps of 8 kB of allocations, Lua's own size, which most often end a round in one step. Steps of 1 kB cost a
    // quarter of an ordinary frame each but spread the round over five to nine frames after each housekeeping tick,
    // too many of them for the slowest hundredth of a battle's frames.
    lua_gc(state, LUA_GCINC, 0, 0, kCollectorStepLog2);
    LoadSource(state, kRestrictLibraries, "libraries");
    lua_pushcfunction(state, FindModule);
    lua_call(state, 1, 0);

    lua_newtable(state);
    lua_newtable(state);
    lua_pushliteral(state, "v");
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
    watchedObjects = luaL_ref(state, LUA_REGISTRYINDEX);
}

Runtime::~Runtime() {
    closing = true;
    lua_close(state);
}

bool Runtime::Protected(const std::function<void(lua_State*)>& body) {
    const auto self = shared_from_this();
    const RunningOn running(state, callBudget);
    // Once a call has been stopped, nothing more of the scripts runs in it: a finaliser, or a message handler in C,
    // runs with the stop switched off, and what it called back here would run unstopped too.
    if (CallStopped()) {
        lastCallStopped = true;
        lastCallOverflowed = false;
        lastError = StoppedCallError();
        WriteLog({LogKind::Exception, "script error: " + lastError, ""});
        return false;
    }
    lastCallStopped = false;
    lastCallOverflowed = false;
    if (!lua_checkstack(state, 3)) return false;
    const int base = lua_gettop(state);
    const size_t pins = pinned.size();
    // A call back from C++ that this call makes has a flag of its own.
    const bool overflowedAround = std::exchange(overflowed, false);
    lua_pushcfunction(state, AddTraceback);
    lua_pushcfunction(state, RunBody);
    lua_pushlightuserdata(state, const_cast<std::function<void(lua_State*)>*>(&body));
    const bool succeeded = lua_pcall(state, 1, 0, base + 1) == LUA_OK;
    // A stopped call may still succeed, when no instruction of the script's came after the stop: `return pcall(f)`.
    lastCallOverflowed = std::exchange(overflowed, overflowedAround);
    lastCallStopped = CallStopped() || lastCallOverflowed;
    const std::string report = !succeeded && lua_isstring(state, -1) ? lua_tostring(state, -1) : "";
    lua_settop(state, base);
    pinned.resize(pins);
    if (succeeded) return true;

    const size_t traceback = report.find(kTracebackHeading);
    lastError = report.substr(0, traceback);
    WriteLog({LogKind::Exception, "script error: " + lastError,
              traceback == std::string::npos ? "" : report.substr(traceback + 1)});
    return false;
}

}  // namespace lua

LuaState::LuaState(Loader loader) : runtime_(std::make_shared<lua::Runtime>()) {
    runtime_->loader = std::move(loader);
    BindBase(Module());
}

LuaState::~LuaState() {
    runtime_->open = false;
}

LuaModule& LuaState::Module() {
    return runtime_->module;
}

bool LuaState::Run(std::string_view source, std::string_view chunkName) {
    return runtime_->Protected([&](lua_State* state) {
        lua::LoadSource(state, source, chunkName);
        lua_call(state, 0, 0);
    });
}

LuaValue LuaState::Evaluate(std::string_view expression) {
    LuaValue value;
    runtime_->Protected([&](lua_State* state) {
        lua::LoadSource(state, "return " + std::string(expression), "expression");
        lua_call(state, 0, 1);
        value = LuaValue(state, 1);
    });
    return value;
}

LuaValue LuaState::Global(std::string_view name) {
    LuaValue value;
    runtime_->Protected([&](lua_State* state) {
        // Raw, since scripts often make reading an unknown global an error.
        lua_pushglobaltable(state);
        lua::PushString(state, name);
        lua_rawget(state, 1);
        value = LuaValue(state, 2);
    });
    return value;
}

bool LuaState::Tick() {
    bool ended = false;
    runtime_->Protected([&](lua_State* state) { ended = lua_gc(state, LUA_GCSTEP, 0) != 0; });
    if (ended) lua::MergeFreedBlocks();
    return ended;
}

void LuaState::LimitMemory(size_t bytes) {
    runtime_->memory.limit = bytes;
}

void LuaState::LimitCallTime(std::chrono::nanoseconds budget) {
    runtime_->callBudget = budget;
}

const std::string& LuaState::LastError() const {
    return runtime_->lastError;
}

bool LuaState::LastCallStopped() const {
    return runtime_->lastCallStopped;
}

}  // namespace tf
