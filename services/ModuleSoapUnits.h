#pragma once
// The SOAP units of module Tarvelo, in the order they initialize at load.
#include "SoapUnits.h"

std::span<const soap::Unit> ModuleSoapUnits();
