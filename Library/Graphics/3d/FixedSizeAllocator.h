#pragma once

// A pool of a fixed number of elements that never allocates after construction: elements move
// between a free list and a used list (both doubly linked), each taken at and returned to the
// head of its list. The attribute streams keep their lock records in one.
template <typename T, unsigned int N>
class FixedSizeAllocator {
public:
    static constexpr unsigned int maxElements = N;

    FixedSizeAllocator() {
        // Chained back to front, so that the first element heads the free list.
        for (unsigned int i = maxElements; i-- > 0;) {
            PushFront(firstFree, &memory[i]);
        }
    }
    FixedSizeAllocator(const FixedSizeAllocator&) = delete;
    FixedSizeAllocator& operator=(const FixedSizeAllocator&) = delete;

    // A value-initialised element, now heading the used list; null when all are in use.
    T* Allocate() {
        FsaElement* element = firstFree;
        if (element == nullptr) {
            return nullptr;
        }
        Unlink(firstFree, element);
        PushFront(firstUsed, element);
        element->userType = T{};
        ++usedCount;
        return &element->userType;
    }

    // Returns an element that Allocate gave out to the head of the free list.
    void Free(T* object) {
        // userType is the first member, so the element starts where the object does.
        FsaElement* element = reinterpret_cast<FsaElement*>(object);
        Unlink(firstUsed, element);
        PushFront(firstFree, element);
        --usedCount;
    }

    unsigned int GetUsedCount() const { return usedCount; }

private:
    struct FsaElement {
        T userType{};
        FsaElement* prev = nullptr;
        FsaElement* next = nullptr;
    };

    static void Unlink(FsaElement*& head, FsaElement* element) {
        if (element->prev != nullptr) {
            element->prev->next = element->next;
        } else {
            head = element->next;
        }
        if (element->next != nullptr) {
            element->next->prev = element->prev;
        }
        element->prev = nullptr;
        element->next = nullptr;
    }

    static void PushFront(FsaElement*& head, FsaElement* element) {
        element->prev = nullptr;
        element->next = head;
        if (head != nullptr) {
            head->prev = element;
        }
        head = element;
    }

    FsaElement* firstFree = nullptr;
    FsaElement* firstUsed = nullptr;
    unsigned int usedCount = 0;
    FsaElement memory[N];
};
