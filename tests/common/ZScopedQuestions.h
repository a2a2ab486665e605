#pragma once
// A test's answerer of the model's questions, installed for its scope; the previous one comes
// back afterwards.
#include "model/ZModelQuestions.h"

namespace ztest
{
class ZScopedQuestions : public ZModelQuestions
{
public:
    ZScopedQuestions() : previous(ZModelQuestions::ZsetAnswerer(this)) {}
    ~ZScopedQuestions() override { ZModelQuestions::ZsetAnswerer(previous); }
    ZScopedQuestions(const ZScopedQuestions&) = delete;
    ZScopedQuestions& operator=(const ZScopedQuestions&) = delete;

private:
    ZModelQuestions* previous;
};
} // namespace ztest
