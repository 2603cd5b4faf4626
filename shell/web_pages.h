// The two web pages of the program: the maker's home page and the
// product's page (about box, commands 1176 and 1177).
#pragma once

inline constexpr const char* makerWebAddress = "https://varnok.example.org/";
inline constexpr const char* productWebAddress = "https://varnok.example.org/feasibility/";
