#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

/// What a console command takes, word by word: "true", "false", "1" or "0"; a whole number; a finite number.
enum class ArgumentKind { Bool, Int, Float };

/// A command as the console lists it.
struct ConsoleCommand {
    std::string name;
    std::string description;
    std::vector<ArgumentKind> arguments;
};

/// What running a line did. The message says why nothing ran, or is empty.
struct ConsoleReply {
    bool ran = false;
    std::string message;
};

/// The developer console: commands bound by name, each with a description and typed arguments, run by a line of text
/// such as "screen 720". An owner registers its commands and unregisters them before it goes.
class DeveloperConsole {
public:
    /// The console of this world.
    static DeveloperConsole& Current();

    /// Binds `run` to `name`, taking its argument kinds from its parameters. False, and nothing changes, when the
    /// name is empty, holds a space, or is taken.
    template <class... Arguments>
    bool Register(const void* owner, std::string name, std::string description,
                  std::type_identity_t<std::function<void(Arguments...)>> run) {
        return Add(owner, {std::move(name), std::move(description), {KindOf<Arguments>()...}},
                   [run = std::move(run)](const std::vector<Value>& values) {
                       Call(run, values, std::index_sequence_for<Arguments...>{});
                   });
    }
    /// The same for a method of the owner.
    template <class Owner, class... Arguments>
    bool Register(Owner* owner, std::string name, std::string description, void (Owner::*method)(Arguments...)) {
        return Register<Arguments...>(owner, std::move(name), std::move(description),
                                      [owner, method](Arguments... arguments) { (owner->*method)(arguments...); });
    }
    /// Removes every command of the owner.
    void Unregister(const void* owner);

    /// The command's name, then one word per argument, separated by spaces. An unknown command, a missing or extra
    /// word, or a word of the wrong kind runs nothing, and the reply, also written to the log as a warning, says why.
    ConsoleReply Run(std::string_view line);

    /// In the order they were registered.
    std::vector<ConsoleCommand> Commands() const;

private:
    using Value = std::variant<bool, int, float>;
    struct Entry {
        const void* owner;
        ConsoleCommand command;
        std::function<void(const std::vector<Value>&)> run;
    };

    template <class T>
    static constexpr ArgumentKind KindOf() {
        using Plain = std::remove_cvref_t<T>;
        static_assert(std::is_same_v<Plain, bool> || std::is_same_v<Plain, int> || std::is_same_v<Plain, float>,
                      "a console command takes only bool, int and float");
        if constexpr (std::is_same_v<Plain, bool>) return ArgumentKind::Bool;
        if constexpr (std::is_same_v<Plain, int>) return ArgumentKind::Int;
        return ArgumentKind::Float;
    }
    template <class... Arguments, std::size_t... Index>
    static void Call(const std::function<void(Arguments...)>& run, const std::vector<Value>& values,
                     std::index_sequence<Index...>) {
        run(std::get<std::remove_cvref_t<Arguments>>(values[Index])...);
    }

    bool Add(const void* owner, ConsoleCommand command, std::function<void(const std::vector<Value>&)> run);

    std::vector<Entry> m_entries;
};

}  // namespace Engine
