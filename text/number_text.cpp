/*
 * Formatting is left to std::to_string, so the lowest int32 value needs no special case.
 */
#include <string>

#include "text/text.h"

std::string NumberToText(std::int32_t number) {
    return std::to_string(number);
}
