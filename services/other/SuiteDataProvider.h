#pragma once
// The data-provider operations that every interface of the suite's own
// application server begins with, in this order: apply a delta, get records,
// a free data request, the providers' names, a provider's parameters, a row
// request and execute a command. Their variants carry the provider's own
// packets and SQL text.
#include "InterfaceRegistry.h"

namespace suite {

using K = soap::Kind;
using soap::Direction;

inline constexpr soap::ParamDef kApplyUpdates[] = {
    {"ProviderName", K::String}, {"Delta", K::AnyType}, {"MaxErrors", K::Int},
    {"OwnerData", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
    {"ErrorCount", K::Int, nullptr, 0, nullptr, nullptr, Direction::Out},
};
inline constexpr soap::ParamDef kGetRecords[] = {
    {"ProviderName", K::String}, {"Count", K::Int}, {"Options", K::Int}, {"CommandText", K::String},
    {"Params", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
    {"OwnerData", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
    {"RecsOut", K::Int, nullptr, 0, nullptr, nullptr, Direction::Out},
};
inline constexpr soap::ParamDef kDataRequest[] = {{"ProviderName", K::String}, {"Data", K::AnyType}};
inline constexpr soap::ParamDef kGetParams[] = {
    {"ProviderName", K::String}, {"OwnerData", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut}};
inline constexpr soap::ParamDef kRowRequest[] = {
    {"ProviderName", K::String}, {"Row", K::AnyType}, {"RequestType", K::Int},
    {"OwnerData", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
};
inline constexpr soap::ParamDef kExecute[] = {
    {"ProviderName", K::String}, {"CommandText", K::String},
    {"Params", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
    {"OwnerData", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
};

inline constexpr soap::ParamDef kVariantResult = {"return", K::AnyType};

}  // namespace suite

// The seven operations, to open an interface's operation table with.
#define SUITE_DATA_PROVIDER_OPERATIONS                                                          \
    {"AS_ApplyUpdates", suite::kApplyUpdates, std::size(suite::kApplyUpdates), suite::kVariantResult}, \
    {"AS_GetRecords", suite::kGetRecords, std::size(suite::kGetRecords), suite::kVariantResult},       \
    {"AS_DataRequest", suite::kDataRequest, std::size(suite::kDataRequest), suite::kVariantResult},    \
    {"AS_GetProviderNames", nullptr, 0, suite::kVariantResult},                                        \
    {"AS_GetParams", suite::kGetParams, std::size(suite::kGetParams), suite::kVariantResult},          \
    {"AS_RowRequest", suite::kRowRequest, std::size(suite::kRowRequest), suite::kVariantResult},       \
    {"AS_Execute", suite::kExecute, std::size(suite::kExecute)}
