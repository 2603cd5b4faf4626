// The two web pages of the program: the maker's home page and the
// product's page (about box, commands 1176 and 1177).
#pragma once

inline constexpr const char* makerWebAddress = "https://varnok.example.org/";
inline constexpr const char* productWebAddress = "https://varnok.example.org/feasibility/";

// Opens the page in the user's web browser; where none can be started, a
// message names the address, so that the user can open it another way.
void open_web_page(const char* address);
