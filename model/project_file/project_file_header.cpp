/*
 * Checks that a header starts with the project file marker and takes texts from its fixed-width
 * fields.
 */
#include "model/project_file/project_file_header.h"

#include <cstring>

#include "model/records/field_text.h"

bool has_project_file_marker(const ProjectFileHeader& header) {
  return std::memcmp(header.marker, projectFileMarker, projectFileMarkerLength) == 0;
}

std::string header_text(const char* field, std::size_t width) { return field_text(field, width); }
