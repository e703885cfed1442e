// A process of an MPI run other than the leader: it builds the tables of each search the
// leader opens and solves the sets the leader hands to its slots, one thread per slot, until
// the leader says the program ends.
#pragma once

#include "lab/cluster/channel.hpp"

namespace codebreaker::lab {

// Serves the leader (rank 0) of `channel`'s run; returns the exit status.
int serveSearches(Channel& channel);

}  // namespace codebreaker::lab
