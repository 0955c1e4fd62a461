// Storage behind the SDK's opaque pointers, taken from and given back to a free list per type,
// so that the handles an evaluation makes and drops (transforms, position and weight arrays)
// cost no allocation once the first ones exist.
#pragma once
#include <mutex>
#include <new>
#include <utility>

namespace simhost {
namespace detail {

template <class T>
class Pooled {
public:
    template <class... Args>
    static T* New(Args&&... args) {
        Slot* slot = nullptr;
        {
            std::lock_guard<std::mutex> lock(Lock());
            slot = Free();
            if (slot) Free() = slot->next;
        }
        if (!slot) slot = new Slot;
        try {
            return new (slot->bytes) T(std::forward<Args>(args)...);
        } catch (...) {
            GiveBack(slot);
            throw;
        }
    }

    static void Delete(T* item) {
        if (!item) return;
        item->~T();
        GiveBack(reinterpret_cast<Slot*>(item));
    }

private:
    union Slot {
        Slot* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };

    static void GiveBack(Slot* slot) {
        std::lock_guard<std::mutex> lock(Lock());
        slot->next = Free();
        Free() = slot;
    }
    // Never destroyed: handles held by static objects are given back after every destructor ran.
    static std::mutex& Lock() {
        static std::mutex* lock = new std::mutex;
        return *lock;
    }
    static Slot*& Free() {
        static Slot* head = nullptr;
        return head;
    }
};

}  // namespace detail
}  // namespace simhost
