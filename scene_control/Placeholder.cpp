// placeholder until the quality setting lands
