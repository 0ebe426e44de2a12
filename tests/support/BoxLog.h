// Message boxes and error displays shown during a test, recorded instead of shown.
#pragma once

#include "platform/MessageBox.h"

#include <string>
#include <vector>

std::vector<ShownBox>& shownBoxes();
void clearShownBoxes();

// Path of a fixture under tests/data.
std::string testData(const std::string& name);
