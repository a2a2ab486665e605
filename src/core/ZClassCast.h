#pragma once
// The object as T when it is one, as dynamic_cast<T*> answers, for walks over many objects of
// few classes: the answer depends on the object's class alone, so the last few classes asked (per
// T, From and thread) and their answers are kept, the latest first, and a further object of one
// of them costs a comparison or a few of its type record instead of a search of its class's bases
// (a schematic's system modules and cards between its modules no longer push the modules' class
// out). T derives from From without a virtual base, so the static cast gives what the dynamic
// one would.
#include <type_traits>
#include <typeinfo>

template <class T, class From>
T* ZcastByClass(From* object)
{
    static_assert(std::is_polymorphic<From>::value && std::is_base_of<From, T>::value, "a class derived from From");
    if (object == nullptr)
        return nullptr;
    constexpr int kept = 8;
    thread_local const std::type_info* classes[kept] = {};
    thread_local bool answers[kept] = {};
    const std::type_info* type = &typeid(*object);
    int at = 0;
    while (at < kept && classes[at] != type)
        ++at;
    if (at == 0)
        return answers[0] ? static_cast<T*>(object) : nullptr;
    const bool isT = at < kept ? answers[at] : dynamic_cast<T*>(object) != nullptr;
    for (int i = at < kept ? at : kept - 1; i > 0; --i)
    {
        classes[i] = classes[i - 1];
        answers[i] = answers[i - 1];
    }
    classes[0] = type;
    answers[0] = isT;
    return isT ? static_cast<T*>(object) : nullptr;
}

template <class T, class From>
const T* ZcastByClass(const From* object)
{
    return ZcastByClass<T>(const_cast<From*>(object));
}
