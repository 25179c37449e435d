#pragma once

#include "DataModel/DAO/StoryEntity.h"

// The story screen's record of the story it plays: the story row's fields.
struct StoryDTO : StoryEntity {};
