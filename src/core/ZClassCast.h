#pragma once
// The object as T when it is one, as dynamic_cast<T*> answers, for walks over many objects of
// few classes: the answer depends on the object's class alone, so the last class asked (per T,
// From and thread) and its answer are kept, and a further object of that class costs a
// comparison of its type record instead of a search of its class's bases. T derives from From
// without a virtual base, so the static cast gives what the dynamic one would.
#include <type_traits>
#include <typeinfo>

template <class T, class From>
T* ZcastByClass(From* object)
{
    static_assert(std::is_polymorphic<From>::value && std::is_base_of<From, T>::value, "a class derived from From");
    if (object == nullptr)
        return nullptr;
    thread_local const std::type_info* lastClass = nullptr;
    thread_local bool lastIsT = false;
    const std::type_info* type = &typeid(*object);
    if (type != lastClass)
    {
        lastIsT = dynamic_cast<T*>(object) != nullptr;
        lastClass = type;
    }
    return lastIsT ? static_cast<T*>(object) : nullptr;
}

template <class T, class From>
const T* ZcastByClass(const From* object)
{
    return ZcastByClass<T>(const_cast<From*>(object));
}
