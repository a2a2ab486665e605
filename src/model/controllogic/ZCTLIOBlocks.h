#pragma once
// The logic, numeric and byte-string I/O blocks: a bound device parameter exchanged with the logic.
// Each class is final; a class whose behaviour is not built yet stands on ZCTLUnbuiltBlock.
#include "model/controllogic/ZCTLBlockSupport.h"

class ZCTLLogicIOModuleComponent final : public ZCTLUnbuiltBlock<ZCTLIOModuleComponent>
{
};

class ZCTLNumericIOModuleComponent final : public ZCTLUnbuiltBlock<ZCTLIOModuleComponent>
{
};

class ZCTLBinaryIOModuleComponent final : public ZCTLUnbuiltBlock<ZCTLIOModuleComponent>
{
};
