// The designer data check behind `gloop --check-data`: loads every scene, template, data asset and
// string table the way a run does, strictly, and lists everything a run would trip over.
#pragma once

#include <string>
#include <vector>

namespace gloop {

// One line per problem, each naming its file and, where there is one, the object and field.
// Empty when the data is sound.
std::vector<std::string> CheckData(const std::string& dataRoot);

// Prints the problems (or one line saying the data is sound) and gives the process exit code:
// 0 when sound, 1 when there is any problem.
int RunDataCheck(const std::string& dataRoot);

}  // namespace gloop
