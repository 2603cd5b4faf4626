// A kinds header with one number given twice and one name given twice.
#pragma once
enum class WindowKind : short {
  main = 0,
  project = 1,
  results = 29,
  comparison = 29,
  project = 2,
};
