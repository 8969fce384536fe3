// The writer lands here.
