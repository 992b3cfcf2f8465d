#pragma once
// The story-graph chapter's own analytics: how far the reader is (the node's number in the
// breadth-first order of the story part, in 5 % steps), each choice with its price context, each
// shortage of time, each exit and return with the time spent and the time balance, and the
// completion time. The elapsed time and the exit moment live in player preferences, so they last
// across visits of the scene. Once the chapter has finished, exits and returns send nothing.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace orvane {

class NodeData;
class StoryObject;

class ChapterProgressLog {
public:
    static constexpr const char* Chapter = "Chapter12";
    static constexpr const char* TimeKey = "ChTime_Chapter12";
    static constexpr const char* PctKey = "ChPct_Chapter12";
    static constexpr const char* ExitAtKey = "ChExitAt_Chapter12";
    static constexpr const char* ExitTimeLeftKey = "ChExitTime_Chapter12";

    // Numbers the nodes of `story` breadth first from its first node, then those of the parts its
    // end nodes go on to, in the order they are named, so the progress runs over the whole
    // chapter; empty without a first node.
    void BuildNodeOrder(const StoryObject* story);
    // The start of a play-through: no time spent, no step sent.
    static void ResetForFreshStart();
    void StartSession();

    int CurrentPct(const NodeData* node) const;
    double ElapsedSeconds() const;
    void PersistTime();
    static int TimeLeft();
    int NodeTotal() const { return nodeTotal_; }

    void LogProgress(const NodeData* node);
    void LogChoice(const NodeData* node, const std::string& group, int index, const std::function<bool(int)>& isOpen);
    void LogNoCurrency(const NodeData* node, int cost);
    void LogExit(const NodeData* node, const std::string& reason);
    void LogResume(const NodeData* node, const std::string& how);
    // Sends the completion time once; later exits and returns send nothing.
    void LogFinished();
    bool Finished() const { return finished_; }

private:
    std::map<std::string, int, std::less<>> nodeOrder_;
    int nodeTotal_ = 1;
    double sessionStart_ = 0;
    bool finished_ = false;
};

}  // namespace orvane
