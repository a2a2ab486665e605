#pragma once
// The conversion blocks (logic/numeric/byte-string conversions and numeric encodings), the feedback blocks and the store blocks.
// Each class is final; a class whose behaviour is not built yet stands on ZCTLUnbuiltBlock.
#include "model/controllogic/ZCTLBlockSupport.h"

class ZCTLLTON___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLLTOB___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNTOL___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNTOB___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNTOBS__CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBTOL___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBTON___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBSTON__CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLLFB____CComponent final : public ZCTLUnbuiltBlock<ZCTLFeedbackModuleComponent>
{
};

class ZCTLNFB____CComponent final : public ZCTLUnbuiltBlock<ZCTLFeedbackModuleComponent>
{
};

class ZCTLBFB____CComponent final : public ZCTLUnbuiltBlock<ZCTLFeedbackModuleComponent>
{
};

class ZCTLLSTORE_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNSTORE_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBSTORE_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};
