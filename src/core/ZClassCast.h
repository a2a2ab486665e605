#pragma once
// The object as T when it is one, as dynamic_cast<T*> answers, for walks over many objects of
// few classes: the answer depends on the object's class alone, so the last few classes asked (per
// T, From and thread) and their answers are kept, the latest first, and a further object of one
// of them costs a comparison or a few of its type record instead of a search of its class's bases
// (a schematic's system modules and cards between its modules no longer push the modules' class
// out, nor do a web page's dozen kinds of item push each other out). T derives from From without a
// virtual base, so the static cast gives what the dynamic one would.
#include <type_traits>
#include <typeinfo>

namespace ZClassCastSteps
{
constexpr int C_kept = 16;

// The classes asked last (per T, From and thread), the latest first, with their answers.
struct ZKept
{
    const std::type_info* classes[C_kept];
    bool answers[C_kept];
};

template <class T, class From>
ZKept& ZkeptFor()
{
    thread_local ZKept kept{};
    return kept;
}

// A class other than the latest: its kept answer or the dynamic cast's, moved to the front.
template <class T, class From>
[[gnu::noinline]] bool ZisTSlow(From* object, const std::type_info* type)
{
    ZKept& kept = ZkeptFor<T, From>();
    int at = 1;
    while (at < C_kept && kept.classes[at] != type)
        ++at;
    const bool isT = at < C_kept ? kept.answers[at] : dynamic_cast<T*>(object) != nullptr;
    for (int i = at < C_kept ? at : C_kept - 1; i > 0; --i)
    {
        kept.classes[i] = kept.classes[i - 1];
        kept.answers[i] = kept.answers[i - 1];
    }
    kept.classes[0] = type;
    kept.answers[0] = isT;
    return isT;
}
} // namespace ZClassCastSteps

template <class T, class From>
T* ZcastByClass(From* object)
{
    static_assert(std::is_polymorphic<From>::value && std::is_base_of<From, T>::value, "a class derived from From");
    if (object == nullptr)
        return nullptr;
    const std::type_info* type = &typeid(*object);
    const ZClassCastSteps::ZKept& kept = ZClassCastSteps::ZkeptFor<T, From>();
    const bool isT = kept.classes[0] == type ? kept.answers[0] : ZClassCastSteps::ZisTSlow<T>(object, type);
    return isT ? static_cast<T*>(object) : nullptr;
}

template <class T, class From>
const T* ZcastByClass(const From* object)
{
    return ZcastByClass<T>(const_cast<From*>(object));
}
