#pragma once
// What each kind of token looks like.
#include "platform/colour.h"

enum class TokenClass { Keyword, ItemName, NpcName, HtmlName, String, Number, Plain, Comment };

struct ClassColours {
    Colour foreground;
    Colour background;
};

constexpr ClassColours coloursOf(TokenClass c)
{
    switch (c) {
    case TokenClass::Keyword: return {rgb(0, 0, 255), kWhite};
    case TokenClass::ItemName: return {kBlack, rgb(255, 255, 221)};
    case TokenClass::NpcName: return {rgb(128, 0, 128), rgb(255, 221, 255)};
    case TokenClass::HtmlName: return {rgb(0, 0, 255), rgb(221, 255, 255)};
    case TokenClass::String: return {rgb(128, 0, 0), kWhite};
    case TokenClass::Number: return {rgb(128, 128, 0), kWhite};
    case TokenClass::Comment: return {rgb(0, 128, 0), kWhite};
    case TokenClass::Plain: break;
    }
    return {kBlack, kWhite};
}
