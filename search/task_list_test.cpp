#include "search/task_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/search.h"
#include "search/test_support.h"

namespace aufgaben {
namespace {

// The first tasks of the default bounds, as the search finds them.
std::vector<Task> first_tasks(size_t count) {
  std::vector<Task> tasks;
  search_tasks({-5, 5}, [&](const Task& task) {
    tasks.push_back(task);
    return tasks.size() < count;
  });
  return tasks;
}

// A list gives back the tasks it was given, in their order, by index and
// one after another, and so does each part of it that a sheet's groups
// take (`parts` groups of the same size), and a list put together from
// parts.
TEST(TaskListTest, GivesBackItsTasksWholeAndInTheirGroups) {
  const std::vector<Task> tasks = first_tasks(12);
  ASSERT_EQ(tasks.size(), 12u);
  const TaskList list(tasks);
  ASSERT_EQ(list.size(), tasks.size());
  EXPECT_EQ(std::vector<Task>(list.begin(), list.end()), tasks);
  for (const size_t parts : {1u, 2u, 3u, 4u, 6u}) {
    const size_t each = tasks.size() / parts;
    for (size_t g = 0; g < parts; ++g) {
      const TaskSpan part = list.view().subspan(g * each, each);
      const std::string what =
          "group " + std::to_string(g) + " of " + std::to_string(parts);
      ASSERT_EQ(part.size(), each) << what;
      for (size_t i = 0; i < each; ++i) {
        EXPECT_EQ(part[i], tasks[g * each + i]) << what << ", task " << i;
      }
      EXPECT_EQ(part.first(1)[0], tasks[g * each]) << what;
    }
  }
  EXPECT_TRUE(list.view().subspan(tasks.size()).empty());

  TaskList turned;
  turned.append(list.view().subspan(5));
  turned.append(list.view().first(5));
  ASSERT_EQ(turned.size(), tasks.size());
  for (size_t i = 0; i < tasks.size(); ++i) {
    EXPECT_EQ(turned[i], tasks[(i + 5) % tasks.size()]) << "task " << i;
  }
}

}  // namespace
}  // namespace aufgaben
