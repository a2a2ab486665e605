#pragma once
// The object as T when it is one, as dynamic_cast<T*> answers, for walks over many objects of
// few classes: the answer depends on the object's class alone, so the last class asked (per T
// and thread) and its answer are kept, and a further object of that class costs a comparison of
// its type record instead of a search of its class's bases. T derives from ZBaseObject without
// a virtual base, so the static cast gives what the dynamic one would.
#include "objects/ZBaseObject.h"

#include <type_traits>
#include <typeinfo>

template <class T>
T* ZcastByClass(ZBaseObject* object)
{
    static_assert(std::is_base_of<ZBaseObject, T>::value, "a class of objects");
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

template <class T>
const T* ZcastByClass(const ZBaseObject* object)
{
    return ZcastByClass<T>(const_cast<ZBaseObject*>(object));
}
