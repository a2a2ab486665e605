#pragma once
// A generic identifier seen as a parameter identifier, for code that has its class declared only.
class ZDSPParameterID;
class ZDSPGenericParameterID;

ZDSPParameterID* ZparameterOf(ZDSPGenericParameterID* parameter);
