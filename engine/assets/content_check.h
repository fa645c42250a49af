#pragma once

#include <string>
#include <vector>

#include "engine/reflection/object.h"

namespace Engine {

struct ContentFolders;

/// One pass over all mounted content, loaded but never woken, in search of mistakes that would be silent in play.
///
/// It reports what does not load, and then asks content to check itself: every `Object` through its `Check`, every
/// record in a field through a `void Check(ContentCheck&) const` if it has one, and the whole through `ContentRule`s.
/// A template is checked on its own as well as wherever it is used, so skip what depends on its surroundings there.
class ContentCheck {
public:
    /// Needs a world in which nothing has been loaded yet. Gives "file:line: message" lines.
    static std::vector<std::string> Run();
    struct Findings {
        std::vector<std::string> problems;  ///< "file:line: message"
        std::vector<std::string> errors;    ///< Logged while the content loaded, and so on the terminal already.

        bool Sound() const { return problems.empty() && errors.empty(); }
    };
    /// Mounts the folders in a world of its own and runs the check there.
    static Findings RunOn(const ContentFolders& folders);

    /// A problem with the object that is being checked.
    template <class... Arguments>
    void Problem(std::string_view format, const Arguments&... arguments) {
        ProblemAt(m_current, format, arguments...);
    }
    /// For an object of a scene that was built on a template, a problem at a line of the template is given at the line
    /// of the scene that places it, naming the template's line after the message: the scene is what made it wrong.
    template <class... Arguments>
    void ProblemAt(SourceLocation where, std::string_view format, const Arguments&... arguments) {
        Add(where, Format(format, arguments...));
    }
    /// Where the problems of the object that is being checked go, unless they say otherwise.
    SourceLocation Current() const { return m_current; }

    /// That the game needs an asset of that class at that resource path, and it is not there: at its file if there is
    /// one, for a file of something else, and otherwise at the file it would be.
    void Missing(std::string_view path, const Type& type);

    /// Every asset, scene object and component of that class or role, in templates and scenes alike.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> all;
        for (const Ref<Object>& object : m_objects) {
            if (T* wanted = Cast<T>(object)) all.push_back(wanted);
        }
        return all;
    }

private:
    class Visitor;
    ContentCheck() = default;
    void Add(SourceLocation where, const std::string& message);

    Problems m_problems;
    SourceLocation m_current;
    SourceLocation m_placedInScene;  ///< Of the object being checked, when a scene holds it.
    std::vector<Ref<Object>> m_objects;
};

/// A check of content as a whole, such as that ids are distinct. Declare one at namespace scope:
///
///     const ContentRule distinctIds(&CheckDistinctIds);
class ContentRule {
public:
    explicit ContentRule(void (*check)(ContentCheck&));
};

}  // namespace Engine
