#pragma once
// A list for the length of a call, borrowed from a stack of lists that keep their room: once the
// game is warm, gathering objects or components in a frame takes nothing from the heap. A
// callback that gathers again while one is borrowed gets a list of its own.
//
//   Scratch<GameObject*> doomed;
//   walk(root, [&](GameObject& o) { doomed->push_back(&o); });
#include <memory>
#include <vector>

namespace eng {

template <class T>
class Scratch {
public:
    Scratch() : m_list(take()) {}
    ~Scratch() {
        if (m_own || gone()) return;  // the thread is ending: the shelf takes nothing back
        m_list->clear();
        shelf().free.push_back(m_list);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return *m_list; }
    std::vector<T>* operator->() { return m_list; }

private:
    struct Shelf {
        std::vector<std::unique_ptr<std::vector<T>>> owned;
        std::vector<std::vector<T>*> free;
        ~Shelf() { gone() = true; }
    };
    // One shelf per thread: the painters' workers never share a list with the game's thread.
    static Shelf& shelf() {
        thread_local Shelf s;
        return s;
    }
    // Set once the thread's shelf is destroyed; a gathering after that has a list of its own.
    static bool& gone() {
        thread_local bool g = false;
        return g;
    }
    std::vector<T>* take() {
        if (gone()) {
            m_own = std::make_unique<std::vector<T>>();
            return m_own.get();
        }
        Shelf& s = shelf();
        if (s.free.empty()) {
            s.owned.push_back(std::make_unique<std::vector<T>>());
            s.free.reserve(s.owned.size());  // every list can be handed back without growing
            return s.owned.back().get();
        }
        std::vector<T>* list = s.free.back();
        s.free.pop_back();
        return list;
    }

    std::unique_ptr<std::vector<T>> m_own;  // declared first: take() may fill it
    std::vector<T>* m_list;
};

}  // namespace eng
